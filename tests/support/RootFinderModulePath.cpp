// The unit tests' screens and the benchmarks' graphs load the root finder's part built beside
// the program: their binaries stand in folders of their own. An explicit KALDEX_ROOT_FINDER is left
// as it is.

#include <cstdlib>

namespace {

const bool kRootFinderChosen = [] {
    setenv("KALDEX_ROOT_FINDER", KALDEX_ROOT_FINDER_BUILT, 0);
    return true;
}();

}  // namespace
