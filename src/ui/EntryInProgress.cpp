/*
 * Keeps the Kaldex's note of an entry in step with the scope: set at the start, replaced by
 * RescueAs, and cleared by Undo, Finish or a normal end.
 */
#include "ui/EntryInProgress.h"

#include "ui/Kaldex.h"

namespace kaldex {

EntryScope::EntryScope(Kaldex& kaldex, int location)
    : kaldex_(kaldex), before_(CopyOfLocation(kaldex.store, location)) {
    kaldex_.entryInProgress = before_;
}

EntryScope::~EntryScope() {
    // A count above the one taken at construction means an exception is unwinding this scope, and
    // the note then stays.
    if (std::uncaught_exceptions() == exceptions_) kaldex_.entryInProgress.reset();
}

void EntryScope::RescueAs(const LocationCopy& contents) {
    kaldex_.entryInProgress = contents;
}

void EntryScope::Undo() {
    RestoreLocation(kaldex_.store, before_);
    kaldex_.entryInProgress.reset();
}

void EntryScope::Finish() {
    kaldex_.entryInProgress.reset();
}

}  // namespace kaldex
