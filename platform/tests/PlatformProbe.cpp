// Exported like a plug-in's entry point; the tests load this library by full path.
extern "C" __attribute__((visibility("default"))) int PlatformProbeAnswer() {
    return 42;
}
