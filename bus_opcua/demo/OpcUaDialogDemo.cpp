// The OPC UA server's settings dialog as the host opens it (command 23 on a server node), with a
// scripted user: the pictures of its three pages and of the account dialog are saved as PNG files, an
// endpoint and an account are entered, and OK hands the new server node back.
//
//   Q7_HOST_DIR=<stage>/bin opcua_dialog_demo <picture.png>
//
// The Server page goes to the path given; the other pictures beside it, named with "_account",
// "_certificate" and "_user" before the extension. Exit code 0 when every picture was saved and the
// server node came back with the new endpoint.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/Module.h"
#include "platform/ui/RunningDialog.h"
#include "platform/ui/WindowManager.h"

namespace {

constexpr int kEditSettings = 23;
constexpr int kGetDefault = 13;
constexpr int kGetLabel = 19;

using Command = std::intptr_t (*)(int, int*, const char*, int, char*);

std::string Beside(const std::string& path, const std::string& suffix) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? path.substr(0, dot) + suffix + path.substr(dot) : path + suffix + ".png";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <picture.png>\n", argv[0]);
        return 2;
    }
    const std::string serverPicture = argv[1];
    const std::string accountPicture = Beside(serverPicture, "_account");
    const std::string certificatePicture = Beside(serverPicture, "_certificate");
    const std::string userPicture = Beside(serverPicture, "_user");

    const std::string hostFolder = platform::GetHostProgramFolder();
    const auto library = platform::Library::Load(hostFolder + "Q7BusOpcUaServ2.so");
    const Command command = library ? library->Get<Command>("Q7BUSDRIVER_Command") : nullptr;
    if (!command) {
        std::fprintf(stderr, "Q7BusOpcUaServ2.so could not be loaded from %s\n", hostFolder.c_str());
        return 2;
    }
    const auto text = [command](int code, const std::string& descriptor, int index = 0) {
        int handled = 0;
        const std::intptr_t r = command(code, &handled, descriptor.c_str(), index, nullptr);
        return std::string(r ? reinterpret_cast<const char*>(r) : "");
    };

    std::vector<std::string> saved;
    const auto save = [&saved](const platform::DialogItems& window, const std::string& path) {
        if (window.SavePicture(path)) saved.push_back(path);
    };
    platform::WindowManager& wm = platform::WindowManager::Instance();
    wm.SetDialogDriver(1013, [&](platform::RunningDialog& d) {
        d.Type(1011, "operator");
        d.SetChecked(1010, true);
        save(d, userPicture);
        d.Click(platform::IDOK);
    });
    wm.SetDialogDriver(1002, [&](platform::RunningDialog& d) {
        platform::DialogItems server = d.Within(1001).Within(1004);
        server.Type(1002, "192.168.0.10");
        server.Type(1003, "4841");
        server.SetChecked(1015, true);
        save(d, serverPicture);
        d.SelectTab(1001, 1);
        d.Within(1001).Within(1006).Click(1021);
        save(d, accountPicture);
        d.SelectTab(1001, 2);
        d.Within(1001).Within(1008).Type(1017, "192.168.0.10; 10.0.0.10");
        save(d, certificatePicture);
        d.Click(platform::IDOK);
    });

    const std::string server = text(kGetDefault, "2\t2", -1);
    std::printf("== OPC UA server settings dialog\n");
    std::printf("server before: %s\n", text(kGetLabel, server).c_str());
    const std::string edited = text(kEditSettings, server);
    const std::string label = edited.empty() ? "(unchanged)" : text(kGetLabel, edited);
    std::printf("server after:  %s\n", label.c_str());
    std::printf("pictures:\n");
    for (const std::string& path : saved)
        std::printf("  %s\n", path.c_str());
    return saved.size() == 4 && label == "opc.tcp://192.168.0.10:4841" ? 0 : 1;
}
