// A stand-in host for the launcher's tests, started by the launcher as its "Z9Main". It follows the
// script "host-script.txt" in its current folder, one step a line, so that a test decides when it shows
// a window and when it becomes idle:
//   show CLASS   registers CLASS and shows a top-level window of it
//   create CLASS registers CLASS and creates a top-level window of it that is visible from the start
//   idle         waits for messages with an empty queue, as a message loop does
//   touch FILE   creates FILE (tells the test that the steps before are done)
//   wait FILE    waits until FILE exists (at most 60 s, then ends with 3)
//   exit N       ends with exit code N
// It ends with 0 after the last line, and with 4 when there is no script.
#include <platform/ui/WindowManager.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace platform;

int main() {
    std::ifstream script("host-script.txt");
    if (!script) return 4;
    WindowManager& wm = WindowManager::Instance();
    std::string line;
    while (std::getline(script, line)) {
        std::istringstream words(line);
        std::string verb, arg;
        words >> verb >> arg;
        if (verb == "show" || verb == "create") {
            WindowClass wc;
            wc.name = arg;
            wc.proc = [](HWND h, UINT m, WPARAM w, LPARAM l) {
                return WindowManager::Instance().DefWindowProc(h, m, w, l);
            };
            wm.RegisterClass(wc);
            const UINT style = WS_POPUP | (verb == "create" ? WS_VISIBLE : 0);
            const HWND h = wm.CreateWindowEx(0, arg, "Host", style, Rect{0, 0, 40, 30}, 0, 0);
            wm.ShowWindow(h, SW_SHOW);
        } else if (verb == "idle") {
            wm.PumpMessages();
            wm.WaitForMessage(1);
        } else if (verb == "touch") {
            std::ofstream(arg) << "done\n";
        } else if (verb == "wait") {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!std::filesystem::exists(arg)) {
                if (std::chrono::steady_clock::now() > until) return 3;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        } else if (verb == "exit") {
            return std::stoi(arg);
        }
    }
    return 0;
}
