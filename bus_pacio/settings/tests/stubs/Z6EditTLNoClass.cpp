// A Z6EditTL without Q7GetClassName: no control can be made with it.
#include <stdint.h>

extern "C" __attribute__((visibility("default"))) intptr_t Q7ExecuteCommand(intptr_t, int, const char**) {
    return 1;
}
