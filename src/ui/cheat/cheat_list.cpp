/*
 * Holds cheat_list and the edits made to it. New cheats come in through insert, which enforces the
 * limit and hands out the id, and cheat_delete switches a cheat off before erasing it, so that its
 * saved bytes are restored while the entry still exists. Pointers to entries hold only until the
 * list next changes.
 */
#include "ui/cheat/cheat_list.h"

#include <algorithm>

#include "ui/cheat/cheat_engine.h"
#include "ui/ui_text.h"

namespace vesk {
namespace {

int last_id = 0;

CheatEntry* insert(size_t position, std::string name, const SubCheat& patch) {
    if (cheat_list.size() >= MAX_CHEATS) return nullptr;
    const auto place = cheat_list.begin() + std::min(position, cheat_list.size());
    return &*cheat_list.insert(
        place,
        {.name = std::move(name), .subcheats = {patch}, .kind = patch.type, .id = ++last_id});
}

auto patch_at(CheatEntry& cheat, size_t position) {
    // A position past the end means the last patch: with 3 patches, 9 gives index 2. The
    // subtraction relies on there being at least one.
    return cheat.subcheats.begin() + std::min(position, cheat.subcheats.size() - 1);
}

}  // namespace

std::vector<CheatEntry> cheat_list;

SubCheat make_subcheat(int cpu, u32 address, u8 value, int type) {
    SubCheat patch{cpu, address, value, cheat_type(type)};
    // For a selectable type this sets max, so data and max both start as the value; for others max
    // stays 0xff.
    patch.stated_value() = value;
    if (type == CHEAT_TYPE_WATCH || type == CHEAT_TYPE_COMMENT) patch.data = 0;
    if (type == CHEAT_TYPE_COMMENT) patch.address = 0;
    return patch;
}

CheatEntry* cheat_append(std::string name, const SubCheat& patch) {
    return insert(cheat_list.size(), std::move(name), patch);
}

CheatEntry* cheat_insert_new(size_t position) {
    return insert(position, ui_string_lookup(UI_STR_NONE), {});
}

void cheat_delete(size_t index) {
    if (index >= cheat_list.size()) return;
    cheat_activate(cheat_list[index], false);
    cheat_list.erase(cheat_list.begin() + index);
}

void cheat_delete_all() {
    while (!cheat_list.empty()) cheat_delete(cheat_list.size() - 1);
}

void subcheat_insert_new(CheatEntry& cheat, size_t position) {
    if (cheat.subcheats.size() < MAX_SUBCHEATS) cheat.subcheats.emplace(patch_at(cheat, position));
}

void subcheat_delete(CheatEntry& cheat, size_t position) {
    if (cheat.subcheats.size() > 1) cheat.subcheats.erase(patch_at(cheat, position));
}

void cheat_set_type(CheatEntry& cheat, SubCheat& patch, int type) {
    cheat.kind = patch.type = cheat_type(type);
    if (!patch.type.is_selectable()) patch.max = 0xff;
    // A wait left over from the old type would otherwise delay the new one.
    patch.progress.frames_to_wait = 0;
}

}  // namespace vesk
