#include "platform/Module.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include "platform/Path.h"

namespace platform {

namespace {

std::string RunningProgramPath() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::string RealPath(const char* path) {
    char buffer[PATH_MAX];
    return ::realpath(path, buffer) != nullptr ? std::string(buffer) : std::string();
}

// The first object that dl_iterate_phdr reports is the main program.
bool InMainProgram(const void* address) {
    struct Query {
        std::uintptr_t address;
        bool inside;
    } query{reinterpret_cast<std::uintptr_t>(address), false};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            auto* q = static_cast<Query*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
                if (ph.p_type == PT_LOAD && q->address >= start && q->address < start + ph.p_memsz)
                    q->inside = true;
            }
            return 1; // the main program only
        },
        &query);
    return query.inside;
}

} // namespace

std::string GetModulePathOf(const void* address) {
    Dl_info info{};
    if (address == nullptr || ::dladdr(address, &info) == 0) return "";
    // The loader names the main program by the (possibly relative, possibly empty) name it was started
    // with, which no longer leads to it once the current folder changed.
    if (InMainProgram(address)) return RunningProgramPath();
    if (info.dli_fname == nullptr || info.dli_fname[0] == '\0') return "";
    return RealPath(info.dli_fname);
}

std::string GetHostProgramFolder() {
    const char* env = std::getenv("Q7_HOST_DIR");
    std::string folder =
        (env != nullptr && env[0] != '\0') ? ToNativePath(env) : FolderOf(RunningProgramPath());
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::unique_ptr<Library> Library::Load(const std::string& fullPath) {
    std::string path = ToNativePath(fullPath);
    if (path.empty()) return nullptr;
    // A name without a folder would make dlopen search the library path; we load from the named place only.
    if (path.find('/') == std::string::npos) path = "./" + path;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    return std::unique_ptr<Library>(new Library(handle, path));
}

Library::~Library() {
    if (m_handle != nullptr) ::dlclose(m_handle);
}

void* Library::Resolve(const char* name) const {
    if (name == nullptr || m_handle == nullptr) return nullptr;
    return ::dlsym(m_handle, name);
}

} // namespace platform
