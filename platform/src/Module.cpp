#include "platform/Module.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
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

} // namespace

std::string GetModulePathOf(const void* address) {
    Dl_info info{};
    if (address == nullptr || ::dladdr(address, &info) == 0) return "";
    // The loader names the main program by the (possibly relative, possibly empty) name it was started with.
    std::string path;
    if (info.dli_fname != nullptr && info.dli_fname[0] != '\0') path = RealPath(info.dli_fname);
    void* mainProgram = ::dlopen(nullptr, RTLD_NOW);
    Dl_info mainInfo{};
    void* mainSymbol = mainProgram != nullptr ? ::dlsym(mainProgram, "main") : nullptr;
    if (mainSymbol != nullptr && ::dladdr(mainSymbol, &mainInfo) != 0 && mainInfo.dli_fbase == info.dli_fbase)
        path = RunningProgramPath();
    if (mainProgram != nullptr) ::dlclose(mainProgram);
    return path.empty() ? RunningProgramPath() : path;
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
