#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "roots/RootFinderLibrary.h"

#ifndef KALDEX_ROOT_FINDER_FROM_BIN
#define KALDEX_ROOT_FINDER_FROM_BIN "../libexec/kaldex"
#endif
#ifndef KALDEX_VERSION
#define KALDEX_VERSION ""
#endif

namespace kaldex {

namespace {

constexpr const char* kModuleName = "kaldex-roots.so";
constexpr const char* kEntry = "kaldex_root_finder";

// What dlopen mapped is the process's own, once: the table it handed over is kept here as well,
// for LoadedRootFinder, which must not load it.
std::atomic<const RootFinderLibrary*> loadedTable{nullptr};

struct Loaded {
    const RootFinderLibrary* table = nullptr;
    std::string failure;  // why table is nullptr
};

Loaded Load() {
    const std::string path = RootFinderPath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {nullptr, path + " is missing"};
    // Bound now, so that a library missing underneath shows here and not in the middle of a
    // root; local, so that its symbols stay its own. It is never unloaded.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        return {nullptr, why != nullptr ? why : path + ": cannot be opened"};
    }
    using Entry = const RootFinderLibrary* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kEntry));
    if (entry == nullptr) return {nullptr, path + ": no " + kEntry + " in it"};
    const RootFinderLibrary* table = entry();
    if (table == nullptr || table->size != sizeof(RootFinderLibrary) ||
        std::string(table->version) != KALDEX_VERSION) {
        return {nullptr, path + ": built for another version of kaldex"};
    }
    loadedTable.store(table);
    return {table, {}};
}

const Loaded& LoadOnce() {
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

std::string RootFinderPath() {
    if (const char* chosen = std::getenv("KALDEX_ROOT_FINDER"); chosen != nullptr && *chosen)
        return chosen;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return kModuleName;
    const std::filesystem::path bin = self.parent_path();
    if (std::filesystem::exists(bin / kModuleName, error)) return (bin / kModuleName).string();
    return (bin / KALDEX_ROOT_FINDER_FROM_BIN / kModuleName).lexically_normal().string();
}

const RootFinderLibrary& RootFinder() {
    const Loaded& loaded = LoadOnce();
    if (loaded.table == nullptr) throw RootFinderUnavailable(loaded.failure);
    return *loaded.table;
}

const RootFinderLibrary* LoadedRootFinder() {
    return loadedTable.load();
}

}  // namespace kaldex
