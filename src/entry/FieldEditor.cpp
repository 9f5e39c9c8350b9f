#include "entry/FieldEditor.h"

namespace kaldex {

// Not built yet: ends at once.
KeyCode EditField(Console&, std::string&, int, int, int, std::string_view) {
    return keys::kEsc;
}

}  // namespace kaldex
