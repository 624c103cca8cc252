// Helper program for the process tests: "exit N", "sleep MS", "record FILE ARGS..." (writes the working
// folder and then each argument on its own line).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "exit") == 0) return std::atoi(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "sleep") == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "record") == 0) {
        FILE* f = std::fopen(argv[2], "w");
        if (f == nullptr) return 2;
        char cwd[4096] = "";
        if (getcwd(cwd, sizeof cwd) == nullptr) return 3;
        std::fprintf(f, "%s\n", cwd);
        for (int i = 3; i < argc; ++i)
            std::fprintf(f, "%s\n", argv[i]);
        std::fclose(f);
        return 0;
    }
    return 100;
}
