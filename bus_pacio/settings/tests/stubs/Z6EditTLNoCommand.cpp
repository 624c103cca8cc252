// A Z6EditTL without Q7ExecuteCommand: it names a class, so a control window can be made, but no command
// can reach it.
extern "C" __attribute__((visibility("default"))) const char* Q7GetClassName(void) {
    return "Z6EditTLNoCommand";
}
