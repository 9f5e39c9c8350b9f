#include "entry/GridEditor.h"

namespace kaldex {

// Not built yet: ends at once with one row.
int EditGrid(Console&, std::span<RootEntry>, const GridLayout&) {
    return 1;
}

}  // namespace kaldex
