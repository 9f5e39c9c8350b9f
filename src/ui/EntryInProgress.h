#pragma once
// An entry under way: a screen that changes one location over several questions or keys (the
// grid of coefficients, input by roots, the random polynomial's questions). While it lasts, the
// program knows what that location held before, so that the entry can be given up with nothing
// changed, and what a rescue file should hold for the location were the program to end now.

#include <exception>

#include "store/LocationCopy.h"

namespace kaldex {

struct Kaldex;

// Notes the entry in the Kaldex for as long as it lives; the copy taken first stands for the
// location in a rescue file until RescueAs says otherwise. The note ends with the scope, except
// when the program is ending through an exception: the rescue at the top needs it then.
class EntryScope {
  public:
    EntryScope(Kaldex& kaldex, int location);
    ~EntryScope();
    EntryScope(const EntryScope&) = delete;
    EntryScope& operator=(const EntryScope&) = delete;

    // The location as it was when the entry began.
    const LocationCopy& Before() const { return before_; }
    // What a rescue file is to hold for the location from now on (what has been typed so far).
    void RescueAs(const LocationCopy& contents);
    // Puts the location back as it was when the entry began and ends the note: the store holds
    // all there is to rescue again. An entry given up (by a key that cancels it, whether the
    // screen then returns or throws) calls this first.
    void Undo();
    // The entry has put its result into the store: a rescue file holds the store as it is.
    void Finish();

  private:
    Kaldex& kaldex_;
    LocationCopy before_;
    int exceptions_ = std::uncaught_exceptions();
};

}  // namespace kaldex
