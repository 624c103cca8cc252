#pragma once
// Libraries loaded by full path, the path of the library that holds a given address, and the host
// program's folder.
#include <memory>
#include <string>

namespace platform {

// Full path of the shared library (or program) whose code or data holds address; "" when unknown.
std::string GetModulePathOf(const void* address);

// The host program's folder with a trailing '/': the environment variable Q7_HOST_DIR when set and not
// empty, else the folder of the running program.
std::string GetHostProgramFolder();

// A library loaded by full path (RTLD_NOW | RTLD_LOCAL); unloaded when the object goes.
class Library {
public:
    // Null when the file cannot be loaded. The path goes through ToNativePath first.
    static std::unique_ptr<Library> Load(const std::string& fullPath);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Address of an exported symbol, null when the library has none of that name.
    void* Resolve(const char* name) const;
    template <typename Fn> Fn Get(const char* name) const { return reinterpret_cast<Fn>(Resolve(name)); }

    const std::string& Path() const { return m_path; }

private:
    Library(void* handle, std::string path) : m_handle(handle), m_path(std::move(path)) {}
    void* m_handle;
    std::string m_path;
};

} // namespace platform
