// q7mw_peer FOLDER [PORT [SECONDS]]: serves the files of FOLDER to the middleware stand-in on 127.0.0.1,
// prints "PORT <n>" and ends by itself after SECONDS (default 60).
#include "ControllerPeer.h"

#include <platform/Clock.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: q7mw_peer FOLDER [PORT [SECONDS]]\n");
        return 2;
    }
    const long port = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    const long seconds = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 60;
    if (port < 0 || port > 65535 || seconds <= 0 || seconds > 3600) {
        std::fprintf(stderr, "q7mw_peer: PORT must be 0..65535 and SECONDS 1..3600\n");
        return 2;
    }
    auto peer = mw::ControllerPeer::Start(argv[1], static_cast<std::uint16_t>(port));
    if (!peer) {
        std::fprintf(stderr, "q7mw_peer: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    std::printf("PORT %u\n", static_cast<unsigned>(peer->Port()));
    std::fflush(stdout);
    platform::SleepMilliseconds(static_cast<int>(seconds * 1000));
    return 0;
}
