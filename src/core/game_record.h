/*
 * Names the source of the game tables behind the catalogue.
 */
#pragma once
#include <span>
namespace vesk {
struct GameTable;
std::span<const GameTable* const> game_families();
}  // namespace vesk
