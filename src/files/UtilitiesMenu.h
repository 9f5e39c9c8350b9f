#pragma once
// The utilities menu: the input menu, copying, display, saving, loading, export and clearing.

namespace kaldex {

struct Kaldex;

void UtilitiesMenu(Kaldex& kaldex);

}  // namespace kaldex
